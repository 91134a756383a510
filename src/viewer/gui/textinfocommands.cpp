// The Text sub-menu's and the information views' handlers over the document view: the text view
// searched and given its font, the switch, the image's information and the index window.
#include "viewer/gui/textinfocommands.h"
#include "core/commandhost.h"
#include "core/gui/formsupport.h"
#include "core/session.h"
#include "search/gui/frmIDXInfo.h"
#include "viewer/gui/documentview.h"
#include "viewer/gui/frmSearchText.h"
#include "viewer/gui/textview.h"
#include "viewer/pageinfo.h"
#include "viewer/textcommands.h"

namespace qf {

void mnuViewFont_Click(Viewer& v, TextView& txtMain)
{
    if (!TextCommandAvailable(v.host, ViewEntry::Font)) return;
    const QFont current = txtMain.font();
    const std::optional<ui::FontChoice> chosen =
        ChooseTextViewFont({current.family(), current.pointSizeF(), current.bold(), current.italic()});
    if (chosen) txtMain.SetPageFont(chosen->name, int(chosen->size), chosen->bold, chosen->italic);
    ShowDefaultPointer();
}

void lblInfo_MouseDown(int button, QWidget* parent)
{
    if (button != 2 || CurrentDocument.gDocID <= 0) return;
    ShowIndexInformation(DocumentIndexInfoText(), parent);
}

void InstallTextAndInfoCommands(CommandHost& host, Viewer& v, DocumentView& view)
{
    TextView* text = view.txtMain;
    using C = MainCommand;
    host.SetCommandHandler(C::mnuViewSearchText, [&v, text](int) { mnuViewSearchText_Click(v, *text, text->window()); });
    host.SetCommandHandler(C::mnuViewFont, [&v, text](int) { mnuViewFont_Click(v, *text); });
    host.SetCommandHandler(C::mnuViewOverlay, [&v](int) { mnuViewOverlay_Click(v); });
    host.SetCommandHandler(C::mnuPUViewImageInfo, [&v](int) { mnuPUViewImageInfo_Click(v); });
    // The index is the mouse button.
    host.SetCommandHandler(C::lblInfoMouseDown, [text](int button) { lblInfo_MouseDown(button, text->window()); });
}

} // namespace qf
