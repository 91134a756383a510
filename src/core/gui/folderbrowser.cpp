// The shared "Directory" frame: mount points in place of drives, a mount point that cannot be read
// reported through ReportError, and the folder list from the mount point down.
#include "core/gui/folderbrowser.h"
#include "core/errors.h"
#include "core/folderpicker.h"
#include "core/gui/programdialog.h"
#include "core/helpers.h"
#include "platform/files/programfolder.h"
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace qf {
namespace {

QString WithSlash(const QString& folder) { return AddTrailingBackslash(folder); }

} // namespace

FolderBrowser::FolderBrowser(QWidget* dialog)
    : QObject(dialog)
{
    Frame1 = new QGroupBox(QStringLiteral("Directory"), dialog);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblDir = new QLabel(Frame1);
    lblDir->setObjectName(QStringLiteral("lblDir"));
    lblDir->setTextFormat(Qt::PlainText);
    Dir1 = new QListWidget(Frame1);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setAccessibleName(Frame1->title()); // the frame is the list's only caption
    Label1.push_back(new QLabel(QStringLiteral("&Drives:"), Frame1));
    Label1[0]->setObjectName(QStringLiteral("Label1(0)"));
    Drive1 = new QComboBox(Frame1);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Label1[0]->setBuddy(Drive1);

    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(lblDir);
    frame->addWidget(Dir1, 1);
    frame->addWidget(Label1[0]);
    frame->addWidget(Drive1);

    mountPoints_ = MountPoints();
    for (const QString& point : mountPoints_) Drive1->addItem(point, point);
    connect(Dir1, &QListWidget::itemDoubleClicked, this, &FolderBrowser::Dir1_DblClick);
    SetDriveToProgramFolder();
    connect(Drive1, &QComboBox::currentIndexChanged, this, &FolderBrowser::Drive1_Change);
}

void FolderBrowser::SetDriveToProgramFolder()
{
    const int index = Drive1->findData(MountPointOf(ProgramFolder(), mountPoints_));
    const QSignalBlocker quiet(Drive1);
    Drive1->setCurrentIndex(index);
    // Set from code, the drive change runs whether or not the selection moved.
    Drive1_Change();
}

void FolderBrowser::Drive1_Change()
{
    const HourglassScope pointer(HourglassScope::AtEnd::PointerBefore);
    const QString root = WithSlash(Drive1->currentData().toString());
    // A mount point whose medium is gone cannot be listed: that is the drive error of this list.
    const StepResult check = RunStep(QStringLiteral("Drive1_Change"), [&] {
        const QFileInfo info(root);
        if (!info.isDir() || !info.isReadable()) throw QfError(fileerr::DeviceUnavailable, QStringLiteral("Device unavailable"));
    });
    if (check == StepResult::Aborted) {
        // Back to the program folder's mount point, unless that is the one that failed.
        if (Drive1->currentData().toString() != MountPointOf(ProgramFolder(), mountPoints_)) SetDriveToProgramFolder();
        return;
    }
    SetDir1Path(root);
}

void FolderBrowser::SetDir1Path(const QString& folder)
{
    dirPath_ = WithSlash(folder);
    FillDir1();
    Dir1_Change();
}

void FolderBrowser::FillDir1()
{
    Dir1->clear();
    const QString drive = WithSlash(Drive1->currentData().toString());
    const QString root = dirPath_.startsWith(drive) ? drive : QStringLiteral("/");
    const QIcon open = Dir1->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = Dir1->style()->standardIcon(QStyle::SP_DirIcon);

    // The path from the mount point down to the current folder, each step indented further.
    QString path = root;
    int depth = 0;
    auto add = [&](const QString& text, const QString& full, const QIcon& icon) {
        auto* item = new QListWidgetItem(icon, QString(qsizetype(depth) * 2, QLatin1Char(' ')) + text, Dir1);
        item->setData(Qt::UserRole, full);
        return item;
    };
    QListWidgetItem* current = add(root, root, open);
    for (const QString& part : dirPath_.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += part + QLatin1Char('/');
        ++depth;
        current = add(part, path, open);
    }
    ++depth;
    const QStringList inside = QDir(dirPath_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : inside) add(name, dirPath_ + name + QLatin1Char('/'), closed);
    Dir1->setCurrentItem(current);
}

void FolderBrowser::Dir1_DblClick(QListWidgetItem* item) { SetDir1Path(item->data(Qt::UserRole).toString()); }

void FolderBrowser::Dir1_Change()
{
    const HourglassScope pointer(HourglassScope::AtEnd::PointerBefore);
    lblDir->setText(WithSlash(dirPath_));
}

} // namespace qf
