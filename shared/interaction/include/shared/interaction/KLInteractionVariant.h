#pragma once

// Which program the editing sessions run in. The helper's capture sessions
// run the same classes with these differences: selection modes 0 to 4 only
// have follow-up handlers, the control-point and text editors are not
// gesture handlers there, no smart guides are computed or cleared, and the
// dragger holds moves after a snap by the helper's rule.
//
// The main application is the default; the helper's process class switches
// once, at start, before any session exists.
class KLInteractionVariant
{
public:
    enum class Program { MainApplication,
                         Helper };

    KLInteractionVariant() = delete;

    static Program program();
    static void setProgram(Program program);
    static bool isMainApp() { return program() == Program::MainApplication; }
};
