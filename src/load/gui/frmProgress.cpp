// The progress window: its labels, bar and Cancel button as the run's progress, Cancel's question,
// and the road run once after the first showing, the window hidden when it ends.
#include "load/gui/frmProgress.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "platform/ui/prompts.h"
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace qf {
namespace {

constexpr double kWidth = 5895, kHeight = 1980;
constexpr int kBarSteps = 10000;     // the bar's own range; the run's range is mapped onto it
constexpr qint64 kRepaintEvery = 40; // milliseconds between two repaints of the same step

// No title, no control box: the window is there only while its road runs.
constexpr Qt::WindowFlags kProgressFrame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;

QLabel* CentredLabel(QWidget* parent, const char* name, bool bold)
{
    auto* label = Named(new QLabel(parent), QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

} // namespace

frmProgress::frmProgress(QWidget* parent)
    : ProgramDialog(parent, PointerReset::Never, kProgressFrame)
{
    setObjectName(QStringLiteral("frmProgress"));
    setFixedSize(TwipsSize(this, kWidth, kHeight));

    lblOperation = CentredLabel(this, "lblOperation", true);
    lblOperation->setGeometry(TwipsRect(this, 120, 120, kWidth - 240, 285));
    lblStatus = CentredLabel(this, "lblStatus", false);
    lblStatus->setGeometry(TwipsRect(this, 120, 480, kWidth - 240, 285));
    gagProgress = Named(new QProgressBar(this), QStringLiteral("gagProgress"));
    gagProgress->setGeometry(TwipsRect(this, 120, 840, kWidth - 240, 300));
    gagProgress->setRange(0, kBarSteps);
    gagProgress->setTextVisible(false);
    gagProgress->setAccessibleName(QStringLiteral("Progress"));
    btnCancel = MakeButton(this, "btnCancel", QStringLiteral("Cancel"));
    btnCancel->setGeometry(TwipsRect(this, (kWidth - 1215) / 2, 1380, 1215, 375));
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &frmProgress::btnCancel_Click);

    // Load.
    CenterForm(this);
    SetStatus(QString());
    SetOperation(QString());
    SetProgressValue(0);
}

void frmProgress::RunModal()
{
    exec();
    if (escaped_) std::rethrow_exception(std::exchange(escaped_, nullptr));
}

void frmProgress::showEvent(QShowEvent* event)
{
    ProgramDialog::showEvent(event);
    if (activated_) return; // a later showing, after a loader's message box, runs nothing
    activated_ = true;
    // Posted, so that the window is up and drawn before the road takes the thread.
    QTimer::singleShot(0, this, &frmProgress::RunRoad);
}

void frmProgress::RunRoad()
{
    try {
        if (run.Unattended())
            LoadDataGroupFolder(run, run.AutoRunPath);
        else
            SourceEnd = RunLoadFromSource(run, Request);
    } catch (...) {
        escaped_ = std::current_exception();
    }
    hide(); // ends the modal display; the opener reads the run and discards the window
}

void frmProgress::btnCancel_Click()
{
    // A second press while a request waits to be seen stops without asking again.
    if (!CancelTag().isEmpty() ||
        ui::MsgBox(QStringLiteral("Cancel current operation?"), ui::vbYesNo | ui::vbQuestion) == ui::vbYes)
        SetCancelTag(QStringLiteral("1"));
}

void frmProgress::reject()
{
    if (btnCancel->isEnabled()) btnCancel->click();
}

void frmProgress::closeEvent(QCloseEvent* event)
{
    // There is no close box; the window ends only with its road.
    event->ignore();
}

// ---- The run's progress ----

void frmProgress::SetOperation(const QString& text)
{
    if (text != lblOperation->text()) newStep_ = true;
    lblOperation->setText(text);
}
void frmProgress::SetStatus(const QString& text) { lblStatus->setText(text); }

void frmProgress::SetProgressRange(double minimum, double maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
    ShowBar();
}

void frmProgress::SetProgressValue(double value)
{
    value_ = value;
    ShowBar();
}

void frmProgress::ShowBar()
{
    const double span = maximum_ - minimum_;
    const double share = span > 0 ? std::clamp((value_ - minimum_) / span, 0.0, 1.0) : 0.0;
    gagProgress->setValue(int(share * kBarSteps));
}

void frmProgress::SetCancelEnabled(bool enabled) { btnCancel->setEnabled(enabled); }
QString frmProgress::CancelTag() const { return Tag(btnCancel); }
void frmProgress::SetCancelTag(const QString& tag) { SetTag(btnCancel, tag); }

void frmProgress::Refresh()
{
    if (!isVisible()) return;
    // A new step is shown at once; the count of documents, which changes every ten of them, as
    // often as an eye can follow it (the events let in meanwhile draw the rest).
    if (!newStep_ && painted_.isValid() && painted_.elapsed() < kRepaintEvery) return;
    newStep_ = false;
    painted_.start();
    for (QWidget* w : std::initializer_list<QWidget*>{lblOperation, lblStatus, gagProgress}) w->repaint();
}

void frmProgress::LetEventsRun() { QCoreApplication::processEvents(); }

} // namespace qf
