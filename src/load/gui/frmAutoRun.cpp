// frmAutoRun: the fixed title in 18 point, the step and the control file below it, the pass posted
// after the first showing and run under the unattended scope, and RunAutoLoad's progress window.
#include "load/gui/frmAutoRun.h"
#include "core/errors.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "load/gui/frmProgress.h"
#include <QLabel>
#include <QTimer>

namespace qf {
namespace {

constexpr double kWidth = 5895, kHeight = 1800;
constexpr Qt::WindowFlags kAutoRunFrame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;
constexpr int kTitlePoints = 18;

} // namespace

frmAutoRun::frmAutoRun(QWidget* parent)
    : ProgramDialog(parent, PointerReset::Never, kAutoRunFrame)
{
    setObjectName(QStringLiteral("frmAutoRun"));
    setFixedSize(TwipsSize(this, kWidth, kHeight));
    lblTitle = MakeFontLabel(this, "lblTitle", kTitlePoints, false, false, Qt::AlignHCenter);
    lblTitle->setText(QStringLiteral("Auto-Load Service"));
    lblTitle->setGeometry(TwipsRect(this, 120, 120, kWidth - 240, 600));
    lblStatus = MakeFontLabel(this, "lblStatus", 0, false, false, Qt::AlignHCenter);
    lblStatus->setGeometry(TwipsRect(this, 120, 960, kWidth - 240, 285));
    lblAutoPath = MakeFontLabel(this, "lblAutoPath", 0, false, false, Qt::AlignHCenter);
    for (QLabel* label : {lblStatus, lblAutoPath}) label->setTextFormat(Qt::PlainText);
    lblAutoPath->setGeometry(TwipsRect(this, 120, 1320, kWidth - 240, 285));

    // Load.
    CenterForm(this);
    SetStatus(QStringLiteral("Searching for Auto-Load Paths"));
    SetAutoPath(QString());
}

void frmAutoRun::SetStatus(const QString& text)
{
    lblStatus->setText(text);
    lblStatus->repaint();
}

void frmAutoRun::SetAutoPath(const QString& text)
{
    lblAutoPath->setText(text);
    lblAutoPath->repaint();
}

void frmAutoRun::showEvent(QShowEvent* event)
{
    ProgramDialog::showEvent(event);
    if (activated_) return;
    activated_ = true;
    // Posted, so that the window is up and drawn before the pass takes the thread.
    QTimer::singleShot(0, this, &frmAutoRun::RunPass);
}

void frmAutoRun::RunPass()
{
    {
        const UnattendedScope unattended;
        fAutoRun_CheckPaths(*this, [this](const QString& control) { return RunAutoLoad(*this, control); });
    }
    hide(); // ends the modal display
}

qint16 RunAutoLoad(frmAutoRun& window, const QString& ControlFile)
{
    window.SetStatus(QStringLiteral("Loading Data Group"));
    qint16 result = autoRunFail;
    try {
        frmProgress progress(&window);
        progress.run.AppendOption = appendByProject;
        progress.run.AutoRunPath = ControlFile.toUpper();
        progress.RunModal();
        result = progress.run.AutoRunResult;
    } catch (const QfError& e) {
        LogError(QStringLiteral("RunAutoLoad"), e.number(), e.description());
    }
    window.repaint();
    return result;
}

void ShowAutoRun(QWidget* owner)
{
    frmAutoRun window(owner);
    window.exec();
}

} // namespace qf
