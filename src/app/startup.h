// The start-up sequence: second-instance check, locating or creating the central database, its
// upgrade, the workstation databases, the login and the main window, in that order.
#pragma once
#include "core/version.h"
#include <QString>
#include <optional>

namespace qf {

enum class StartMode { Standalone, Automation };

// What start-up needs of the windows; the program passes its own, tests a recording one.
class StartupWindows {
public:
    virtual ~StartupWindows() = default;
    virtual void loadSplash(bool show) = 0;
    virtual void setSplashStatus(const QString& text) = 0; // shown and repainted at once
    virtual void unloadSplash() = 0;
    // The initial ADMIN password of a new central database, typed twice; nullopt when cancelled.
    virtual std::optional<QString> askAdminPassword() = 0;
    virtual bool showLoginDialog() = 0; // true when a user logged in
    virtual void setWaitCursor(bool on) = 0;
    virtual void loadMainWindow(bool minimised) = 0;
    virtual void unloadMainWindow() = 0; // runs the closing steps when it is loaded
};

// Status texts of the splash window, in the order in which they can appear.
namespace status {
inline const QString Locating = QStringLiteral("Locating System Database - Please Wait...");
inline const QString Creating = QStringLiteral("Creating System Database - Please Wait...");
inline const QString CreatingMigration = QStringLiteral("Creating Migration Database");
inline const QString CreatingAutoLoad = QStringLiteral("Creating Auto-Load Database");
inline const QString PleaseLogin = QStringLiteral("Please Login");
inline const QString Loading = QStringLiteral("Loading System...");
} // namespace status

// Runs the start-up sequence. True when the main window is up and the event loop should run;
// false when the program is to end (every end point has already said what it had to say).
bool Main(StartMode mode, StartupWindows& windows);

} // namespace qf
