#pragma once
// The edit loop: each pass is one step; the driver runs pass after pass. Its entry points,
// editLoop and topOfEditLoop, are continuation points that every room may name.

#include "core/continuations.hpp"
