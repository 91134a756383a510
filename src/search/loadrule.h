// The load rule of a document security level as a condition: its From and To lists tested against
// the current definition of the rule's project and turned into a condition over its INDEX tables.
#pragma once
#include "search/criteriacheck.h"
#include <QString>

namespace qf {

// Tests the rule and builds its condition. FromList and ToList are TAB lists of the From and To
// criteria of fields 1 to 25 (missing fields empty, fields after the 25th ignored); JoinOp "AND"
// or "OR" joins the groups of different fields. The definition of ProjID's project replaces
// CurrentProject (LoadProjectInfo), also when the call then fails. No automatic wildcards, no
// catch-all: a rule without any criterion gives True with WhereText one blank, which applies to no
// document. On a refused criterion: False, ErrField the field number - 1, ErrInTo when the To
// value is at fault, WhereText "". A JoinOp other than AND or OR, or a project that cannot be
// loaded: False with ErrField 0 and ErrInTo false. Interactive: the refusal is shown in an
// information message box and each checked row's cleaned texts are written to `boxes` (the
// load-rules dialog) when it is given; otherwise nothing is shown or written.
bool BuildCriteriaWhere(const QString& FromList, const QString& ToList, const QString& JoinOp, bool Interactive, qint32 ProjID,
                        qint16& ErrField, bool& ErrInTo, QString& WhereText, CriteriaValueSink* boxes = nullptr);

} // namespace qf
