#pragma once

// The first start after installing, with a library that holds no documents:
// the layouts then show how to bring pictures in.
bool isEmptyFreshLibrary();
