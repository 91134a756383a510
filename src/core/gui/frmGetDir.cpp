// The folder picker: mount points and the folder list kept in step with lblDir, a mount point
// that cannot be read reported through ReportError, Create Dir through CreateNewFolder, OK and Cancel.
#include "core/gui/frmGetDir.h"
#include "core/errors.h"
#include "core/folderpicker.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "platform/files/programfolder.h"
#include "platform/ui/prompts.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace qf {
namespace {

QString WithSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

} // namespace

frmGetDir::frmGetDir(QWidget* parent)
    : ProgramDialog(parent)
{
    setObjectName(QStringLiteral("frmGetDir"));
    setFixedSize(TwipsSize(this, 5490, 3660));

    btnOK = MakeButton(this, "btnOK", QStringLiteral("OK"), true);
    btnCancel = MakeButton(this, "btnCancel", QStringLiteral("Cancel"));
    btnCreateDir = new QPushButton(QStringLiteral("&Create Dir"), this);
    btnCreateDir->setObjectName(QStringLiteral("btnCreateDir"));
    Frame1 = new QGroupBox(QStringLiteral("Directory"), this);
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
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addSpacing(TwipsY(this, 240));
    buttons->addWidget(btnCreateDir);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);
    setTabOrder(btnOK, btnCancel);
    setTabOrder(btnCancel, btnCreateDir);
    setTabOrder(btnCreateDir, Dir1);
    setTabOrder(Dir1, Drive1);

    mountPoints_ = MountPoints();
    for (const QString& point : mountPoints_) Drive1->addItem(point, point);

    connect(btnOK, &QPushButton::clicked, this, &frmGetDir::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmGetDir::btnCancel_Click);
    connect(btnCreateDir, &QPushButton::clicked, this, &frmGetDir::btnCreateDir_Click);
    connect(Dir1, &QListWidget::itemDoubleClicked, this, &frmGetDir::Dir1_DblClick);

    // Load.
    CenterForm(this);
    SetDriveToProgramFolder();
    connect(Drive1, &QComboBox::currentIndexChanged, this, &frmGetDir::Drive1_Change);
    SetTag(btnCancel, QString());
}

void frmGetDir::SetDriveToProgramFolder()
{
    const int index = Drive1->findData(MountPointOf(ProgramFolder(), mountPoints_));
    const QSignalBlocker quiet(Drive1);
    Drive1->setCurrentIndex(index);
    // Set from code, the drive change runs whether or not the selection moved.
    Drive1_Change();
}

void frmGetDir::Drive1_Change()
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

void frmGetDir::SetDir1Path(const QString& folder)
{
    dirPath_ = WithSlash(folder);
    FillDir1();
    Dir1_Change();
}

void frmGetDir::FillDir1()
{
    Dir1->clear();
    const QString drive = WithSlash(Drive1->currentData().toString());
    const QString root = dirPath_.startsWith(drive) ? drive : QStringLiteral("/");
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);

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

void frmGetDir::Dir1_DblClick(QListWidgetItem* item) { SetDir1Path(item->data(Qt::UserRole).toString()); }

void frmGetDir::Dir1_Change()
{
    const HourglassScope pointer(HourglassScope::AtEnd::PointerBefore);
    lblDir->setText(WithSlash(dirPath_));
}

void frmGetDir::btnCreateDir_Click()
{
    const QString answer = ui::InputBox(QStringLiteral("Enter the directory name to create in location\n") + lblDir->text(),
                                        QStringLiteral("Create New Directory"));
    const NewFolder made = CreateNewFolder(lblDir->text(), answer);
    if (made.outcome == NewFolderOutcome::Created) {
        SetDir1Path(made.folder);
        btnOK->setFocus(Qt::OtherFocusReason);
        return;
    }
    const NewFolderMessage message = MessageFor(made.outcome);
    if (!message.text.isEmpty()) ui::MsgBox(message.text, message.style);
}

void frmGetDir::btnOK_Click()
{
    ShowHourglass();
    SetTag(btnCancel, QString());
    hide();
}

void frmGetDir::btnCancel_Click()
{
    ShowHourglass();
    SetTag(btnCancel, QStringLiteral("1"));
    hide();
}

void frmGetDir::reject() { btnCancel_Click(); }

} // namespace qf
