// Keeps the window library non-empty while its windows are being built.
// Windows (frm*) and the widget halves of the layers land in qf_gui.
namespace qf { int guiAnchor() { return 0; } }
