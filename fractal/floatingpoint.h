#pragma once

#include <cfloat>

// The pictures are defined to the last bit by IEEE single and double
// arithmetic: each operation rounds to the type it is written in. A compiler
// that keeps intermediates wider (FLT_EVAL_METHOD 2: the x87's 80-bit
// registers, the default of 32-bit x86) or of a method it cannot name (-1)
// would draw other pictures, so such a build stops here. The build chooses
// SSE2 arithmetic where the compiler's default is the x87.
static_assert(FLT_EVAL_METHOD == 0,
              "float and double arithmetic must round to their own types (FLT_EVAL_METHOD 0); "
              "on 32-bit x86 build with -msse2 -mfpmath=sse");
