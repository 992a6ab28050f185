// The self-contained file carries the program with SIMD alone: an engine without SIMD is told
// that it is too old (Page.html), as one without bulk memory is.
if (umWasmIsCurrent && !umWasmHasSimd) {
  umWasmIsCurrent = false;
  umRefuse();
}
