#pragma once

// How deep the elements being drawn on this thread nest, counting through
// the targets of uses (CSVGElement::renderElement() adds one for its
// element). The document alone nests them at most XMLDocument::kMaximumDepth
// deep; uses can nest them deeper.
inline thread_local int tSVGRenderNesting = 0;
