#pragma once

#include <QString>

// The play rates the transport's buttons step through, and the labels that
// show them: forward goes 1, 2, 4 and back to 1 (from any backward rate to
// 1); rewind goes −1, −2, −4 and back to −1 (from a forward rate r to −r).
// Started while stopped, forward plays at 1 and rewind at −1.
struct KLPlaybackRate
{
    static double forward(double rate, bool playing);
    static double rewind(double rate, bool playing);

    // The rate rounded half away from zero: "2x", "4x" … beside the forward
    // button from 2 up, beside the rewind button from −2 down; no label
    // between −1 and 1.
    struct Labels
    {
        QString forward;
        QString backward;
    };
    static Labels labels(double rate);
};
