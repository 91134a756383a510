// The program's entry point: the application object, the prompt seam, the start mode, and then
// the start-up sequence; after it the event loop drives everything.
#include "app/automation/gui/qfsessionservice.h"
#include "app/gui/startupwindows.h"
#include "app/startup.h"
#include "core/version.h"
#include "platform/ui/gui/qtprompts.h"
#include "platform/ui/prompts.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillfile"));
    QApplication::setApplicationVersion(QString::fromLatin1(qf::ProgramBuildVersion().text));
    qf::ui::QtPrompts prompts;
    qf::ui::setPrompts(&prompts);
    qf::ui::setProgramTitle(qf::ProductName());

    // The automation service starts the program with this argument to serve its callers.
    const bool automation = QApplication::arguments().contains(QStringLiteral("--automation"));
    qf::ProgramStartupWindows windows;
    if (!qf::Main(automation ? qf::StartMode::Automation : qf::StartMode::Standalone, windows)) return 0;
    // Other programs drive the main window through the automation service, in both start modes:
    // with one program per workstation the running one must answer, whoever started it.
    qf::QFSessionService automationService(windows.mainWindow());
    automationService.Register();
    return app.exec();
}
