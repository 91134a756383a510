// A tool's stored default attributes: section ANNOTDEF<tool> of ZRB.INI, written from a mark's
// attributes and read back into the attributes of new marks with fixed fallbacks.
#pragma once
#include "viewer/annotationops.h"
#include <QString>

namespace qf {

// The section of a tool: ANNOTDEF and its number; 1000 is the note box's, ANNOTDEF514.
QString AnnoteDefaultsSection(int tool);

// Writes the fourteen keys of the mark's tool (`type`) in this order: ARROWLENGTH, ARROWTYPE,
// BACKCOLOR, FORECOLOR, HIGHLIGHT, LINESIZE, TRANSPARENT, FONTSIZE, FONTSTRIKETHRU, FONTUNDERLINE,
// FONTWEIGHT, FONTBOLD, FONTITALIC, FONTNAME; on and off as TRUE and FALSE.
void WriteAnnoteDefaults(const MarkAttributes& mark);

// True when the tool's section holds a value: its defaults were stored.
bool AnnoteDefaultsStored(int tool);

// `current` with the tool's section applied, each key on its own: arrow length (1 or more, else
// 20), arrow type (0 to 3, else 0), back colour (else 65535), fore colour (else 255), highlight,
// line size (1 or more, else 10), transparent, font name and size (else unchanged), strike-through,
// underline, bold, italic (each on only for TRUE). The weight is not read. Tool 0 changes nothing.
MarkAttributes AppliedAnnoteDefaults(int tool, MarkAttributes current);

} // namespace qf
