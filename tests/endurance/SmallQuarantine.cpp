// Under AddressSanitizer freed memory waits in a quarantine before it is used again, so the
// resident memory grows until the quarantine is full, however little the scene allocates. A
// small quarantine is full within the first cycles, and what the test then sees settle is the
// scene's own memory: 1 MiB, since a tick frees only about a kilobyte now and a larger one
// would still be filling when memory must already stay put. Options given in ASAN_OPTIONS
// still take precedence.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=1"; }
