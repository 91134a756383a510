// The automation session's error table, its error box text, the checks made before each method
// acts, and the reading of the project name and the criteria text.
#include "app/automation/sessionrules.h"

namespace qf::automation {
namespace {

struct ErrorText {
    SessionErrorCode code;
    const char* before; // the description, or its part before the detail
    const char* after;  // the part after the detail
};

// SessionError looks a code up here by value, so the order of the rows does not matter. The texts
// are read as Latin-1.
constexpr ErrorText kErrorTexts[] = {
    {errNoUser, "No User is currently logged into the system.", ""},
    {errNoDocuments, "No Documents are Available for Display.", ""},
    {errBadResultsPos, "Invalid Results Position", ""},
    {errUnknownUser, "User ", " could not be located."},
    {errBadPassword, "Invalid Password.", ""},
    {errLoginFailed, "An error occurred while verifying your login.", ""},
    {errBadProject, "Invalid Project Name: ", ""},
    {errNoProject, "No Project has been searched.", ""},
};

// A new code whose text takes a detail must be added here as well as to the table; otherwise both
// the detail and the text after it are left out.
bool CarriesDetail(SessionErrorCode code) { return code == errUnknownUser || code == errBadProject; }

} // namespace

QfError SessionError(SessionErrorCode code, const QString& detail)
{
    for (const ErrorText& t : kErrorTexts) {
        if (t.code != code) continue;
        QString text = QString::fromLatin1(t.before);
        if (CarriesDetail(code)) text += detail + QString::fromLatin1(t.after);
        return QfError(code, text);
    }
    // A code without a row keeps its number but has an empty description.
    return QfError(code, QString());
}

QString ErrorBoxText(const QfError& error)
{
    return QStringLiteral("Error: ") + QString::number(error.number()) + QStringLiteral(" - ") + error.description();
}

std::optional<QfError> LoginFailure(LoginResult result, const QString& nameAsPassed)
{
    switch (result) {
    case LoginAccepted: return std::nullopt;
    case LoginNoSuchUser: return SessionError(errUnknownUser, nameAsPassed);
    case LoginWrongPassword: return SessionError(errBadPassword);
    case LoginError: break;
    }
    // LoginError and any value without a case end here, so only LoginAccepted counts as success.
    return SessionError(errLoginFailed);
}

void RequireUser(const QString& userName)
{
    if (userName.isEmpty()) throw SessionError(errNoUser);
}

void RequireProject(const QString& projectName)
{
    if (projectName.isEmpty()) throw SessionError(errNoProject);
}

void RequireResultsPos(int gridRows, qint32 ResultsPos)
{
    // The header is a row as well, so a grid of one row holds no results. With 6 rows the valid
    // positions are 1 to 5.
    if (gridRows < 2) throw SessionError(errNoDocuments);
    if (ResultsPos < 1 || ResultsPos > gridRows - 1) throw SessionError(errBadResultsPos);
}

QString SearchProjectName(const QString& ProjectName)
{
    // Trimming comes first, so a name of spaces alone also turns into "<BLANK>", which the error
    // box can then show as the project name.
    const QString name = ProjectName.trimmed().toUpper();
    return name.isEmpty() ? QStringLiteral("<BLANK>") : name;
}

// Empty pieces hold the place of their boxes: "A", two TABs and "B" give three pieces, with "B"
// for the third box. An empty text gives one empty piece.
QStringList CriteriaPieces(const QString& SearchCriteria) { return SearchCriteria.split(QLatin1Char('\t'), Qt::KeepEmptyParts); }

} // namespace qf::automation
