// The Text sub-menu's commands over the viewer's host: the shared gate, the overlay switch refused
// while annotating, and the font dialog's choice written into the settings.
#include "viewer/textcommands.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/settings.h"
#include "viewer/display.h"

namespace qf {

// Runs the overlay switch and the font choice of the text view. This gate is called first by the
// overlay command, and it restarts the idle count even when the answer is no; the font choice does
// not pass through it and writes to Settings only after a choice was made.
bool TextCommandAvailable(ViewerHost& host, ViewEntry entry)
{
    host.ResetIdleCount();
    return host.EntryAvailable(entry) && host.EntryEnabled(ViewEntry::Text);
}

void mnuViewOverlay_Click(Viewer& v)
{
    constexpr ViewEntry overlay = ViewEntry::Overlay;
    if (!TextCommandAvailable(v.host, overlay)) return;
    // Tested before the check mark is turned over, so a refusal leaves both mark and page as they
    // were.
    if (v.host.EntryChecked(ViewEntry::AddAnnote)) {
        ui::MsgBox(QStringLiteral("Please close the Annotation toolbar before disabling overlays."),
                   ui::vbInformation | ui::vbOKOnly);
        return;
    }
    v.host.SetEntryChecked(overlay, !v.host.EntryChecked(overlay));
    DisplayCurrentPage(v);
}

std::optional<ui::FontChoice> ChooseTextViewFont(const ui::FontChoice& current)
{
    ui::FontChoice request = current;
    request.title = QStringLiteral("Configure Font");
    const std::optional<ui::FontChoice> chosen = ui::prompts().font(request);
    if (!chosen) return std::nullopt;
    ui::FontChoice font = *chosen;
    // A size that RoundTo cannot turn into a qint32 falls back to the size already stored.
    font.size = RoundTo<qint32>(chosen->size).value_or(Settings.gColdFontSize);
    Settings.gColdFontName = font.name;
    Settings.gColdFontSize = qint32(font.size);
    Settings.gColdFontBold = font.bold;
    Settings.gColdFontItalic = font.italic;
    font.title.clear();
    return font;
}

} // namespace qf
