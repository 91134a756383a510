// Keeps the core library non-empty while its subsystems are being built.
// Every module of the subsystems that is not a window lands in qf_core.
namespace qf { int coreAnchor() { return 0; } }
