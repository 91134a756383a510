// The settings of a COLD report's forms overlay, read from OL<n>.DAT beside the form image OL<n>.TIF:
// where and how the page's text is laid onto the form.
#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

namespace qf {

// Section OVERLAY of OL<n>.DAT. The defaults apply to a missing or empty key; a member whose
// reading failed and was ignored keeps 0, empty or off.
struct OverlaySettings {
    qint16 xMargin = 0;     // OLXMARGIN "0": x of the text's top-left corner on the form, form pixels
    qint16 yMargin = 0;     // OLYMARGIN "0"
    qint16 xResolution = 0; // OLXRES "200": dots per inch of the rendered text
    qint16 yResolution = 0; // OLYRES "200"
    qint16 imageWidth = 0;  // OLIMGWIDTH "0": the rendered page's width in pixels at OLXRES
    qint16 imageHeight = 0; // OLIMGHEIGHT "0"
    QString fontName;       // OLFONTNAME "COURIER NEW"
    qint16 fontSize = 0;    // OLFONTSIZE "10": points
    bool bold = false;      // OFONTBOLD "TRUE" (the two flags are spelled without the L)
    bool italic = false;    // OFONTITALIC "FALSE"
};

// The settings for the form image `overlayImagePath` (the path LocateOverlayFile gives), from the
// file of the same path with "DAT" in place of its last three characters, each key read with
// ReadIniFile (values trimmed and upper-cased). A number is the value's leading number rounded to
// the nearest whole one, a half to the even one; a flag is on when the value starts with "T". A
// number outside -32768..32767 goes to ReportError: nullopt on Abort, Ignore goes on with the next key.
std::optional<OverlaySettings> ReadOverlaySettings(const QString& overlayImagePath);

} // namespace qf
