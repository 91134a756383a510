// The text files the COLD, external and film loaders read, as pure functions from their text to the
// values a load writes or the reason it refuses them: the line reader, COLDGRP.DAT, IDX<n>.DAT lines,
// DATAGRP.EXT and its document lines, C.A.R. lines, and the field definitions of a disc's stamp.
#pragma once
#include "db/schemas.h"
#include "load/verifyproject.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace qf {

// The lines of a text in code page 1252 as the capture and COLD products write it: a line ends at
// a CR, and an LF right after the CR is skipped. An LF anywhere else is part of its line, so a file
// whose lines end with LF alone is one line. Text after the last CR is a last line of its own.
QStringList SplitCrLines(const QByteArray& bytes);
// The same for a file's bytes.
QStringList ReadCrLines(const QString& path);

// A number read from a description: the leading number of the text rounded to the nearest whole
// number, a half to the even neighbour; 0 when it is no number or does not fit 32 bits.
qint32 LeadingWholeNumber(const QString& text);

// One group project of a COLDGRP.DAT.
struct ColdProject {
    qint32 number = 0; // n of its P<n> key
    QString entry;     // the P<n> entry as read: its sections are <entry>-GENERAL and <entry>-INDEX
    QString name;      // the entry up to its first "~"
    qint32 numDocs = 0;
    FieldTexts names{};
    db::FieldTypeCodes types{};
    db::FieldFlags indexed{}; // on for a value beginning with "T"
    FieldTexts formats{};
};

// DGNAME of section COLDGRP (empty when missing) and LASTPROJID as a whole number (0 when missing).
QString ColdGroupName(const QString& descriptionFile);
qint32 ColdProjectCount(const QString& descriptionFile);
// Group project `number` of the description, or nullopt when its entry or name is empty.
std::optional<ColdProject> ReadColdProject(const QString& descriptionFile, qint32 number);

// The COLD data group value of group project `number`: the group name, "-" and number + 10000.
QString ColdDataGroup(const QString& groupName, qint32 number);

// One accepted line of an IDX<n>.DAT, split into `total` + 2 fields.
struct ColdLine {
    QStringList values;    // the index values of fields 1 to the group count
    QString pageList;      // field group + 1, "|" and field group + 2, the whole trimmed ("3|42")
    bool document = false; // false when the last field is blank: the line writes nothing
    qint32 sequence = 0;   // the leading number of the last field, rounded: the load sequence
};
ColdLine ReadColdLine(const QStringList& fields, int total, int group);

// The first two lines of a DATAGRP.EXT, or the text that refuses them.
struct ExternalHeader {
    QString groupName;   // after "DG=", upper-cased: 8 characters, the last four numeric (set once accepted)
    QString projectName; // after "PROJECT=", upper-cased, its leading blanks kept
    QString refusal;     // not empty: the message that ends the load
};
ExternalHeader ReadExternalHeader(const QString& line1, const QString& line2, const QString& sourcePath);

// One accepted document line of a DATAGRP.EXT, split into n + 1 fields.
struct ExternalLine {
    QStringList values; // fields 1 to n
    QString path;       // field n + 1 less one leading "\" (tested before trimming), then trimmed
};
ExternalLine ReadExternalLine(const QStringList& fields, int n);

// One accepted line of a C.A.R. file, split into n + 2 fields.
struct FilmLine {
    QStringList values; // fields 1 to n
    QString dataGroup;  // "@R", the roll, "@F", the frame: roll and frame trimmed, their case kept
};
FilmLine ReadFilmLine(const QStringList& fields, int n);

// The definition that field `number` of a disc's stamp gives: its label (trimmed, upper-cased) and
// type code. Codes 1 Text, 2 Text "###-##-####", 3 Date "mmm d, yyyy", 4 Number (indexed), 5 Memo
// (not indexed); any other code or none gives no field and no name. A valid field without a label
// is named "UNKNOWN" and its number.
struct StampField {
    QString name;
    qint16 type = 0;
    QString format;
    bool indexed = false;
};
StampField StampFieldDefinition(int number, const QVariant& label, const QVariant& typeCode);

} // namespace qf
