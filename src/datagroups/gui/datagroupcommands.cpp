// The data groups' commands: the data group list under the frame's administration rule, tagging
// over the result grid, and the migration list around an emptied current project.
#include "datagroups/gui/datagroupcommands.h"
#include "core/cleardocument.h"
#include "core/commandhost.h"
#include "core/gui/formsupport.h"
#include "core/session.h"
#include "datagroups/gui/frmDataGroups.h"
#include "datagroups/gui/frmMigrate.h"
#include "datagroups/tagging.h"
#include "output/gui/gridrows.h"
#include "platform/ui/prompts.h"
#include "search/gui/resultspanel.h"
#include <QComboBox>

namespace qf {

DataGroupCommands::DataGroupCommands(CommandHost& host, EditParts parts)
    : host_(host),
      parts_(std::move(parts))
{
    // The handlers capture this object, which is why the class cannot be copied and the destructor
    // must take them out again.
    host_.SetCommandHandler(MainCommand::mnuAdminManageDG, [this](int) { mnuAdminManageDG_Click(); });
    host_.SetCommandHandler(MainCommand::btnMigrate, [this](int) { btnMigrate_Click(); });
    host_.SetCommandHandler(MainCommand::mnuOptionsMigrate, [this](int) { mnuOptionsMigrate_Click(); });
}

DataGroupCommands::~DataGroupCommands()
{
    // Empty handlers replace those that point to this object, so the host cannot call into it once
    // it is gone. A command added in the constructor must be added to this list too.
    for (MainCommand c : {MainCommand::mnuAdminManageDG, MainCommand::btnMigrate, MainCommand::mnuOptionsMigrate})
        host_.SetCommandHandler(c, {});
}

void DataGroupCommands::mnuAdminManageDG_Click()
{
    // The list lives inside the callback, so it is destroyed before RunAdministrationDialog gets
    // control back.
    host_.RunAdministrationDialog([this] {
        frmDataGroups list(parts_.window);
        list.exec();
    });
}

void DataGroupCommands::btnMigrate_Click()
{
    GridRows rows(*parts_.results->grdSearch);
    // The qf:: prefix is needed: without it the name would find this member function, which hides
    // the free function that does the tagging.
    qf::btnMigrate_Click(rows, EditWindowOf(host_, parts_));
}

void DataGroupCommands::mnuOptionsMigrate_Click()
{
    ShowHourglass();
    host_.EndAnnotationEditing();
    // Kept only for the case of an empty list; after the list has been shown, the project is not
    // put back.
    const QString keptName = CurrentProject.gProjName;
    const qint32 keptId = CurrentProject.gProjID;
    CurrentProject.gProjName.clear();
    CurrentProject.gProjID = 0;
    host_.SetProjectCaption(QStringLiteral("Select a Project"));
    ClearCurrentDocument();
    // Built before RunAdministrationDialog is entered, so that an empty project box can be noticed
    // while the window's panel is still untouched.
    auto list = std::make_unique<frmMigrate>(parts_.window);
    if (list->cmbProject->count() == 0) {
        ShowDefaultPointer();
        ui::MsgBox(QStringLiteral("There is no information waiting to be migrated."), ui::vbInformation);
        list.reset();
        CurrentProject.gProjName = keptName;
        CurrentProject.gProjID = keptId;
        return;
    }
    host_.RunAdministrationDialog([&] {
        list->exec();
        // The form is destroyed before the project is cleared a second time, so no project stays
        // current whatever was chosen while the list was open.
        list.reset();
        CurrentProject.gProjName.clear();
        CurrentProject.gProjID = 0;
        ClearCurrentDocument();
    });
}

std::unique_ptr<DataGroupCommands> InstallDataGroupCommands(CommandHost& host, EditParts parts)
{
    return std::make_unique<DataGroupCommands>(host, std::move(parts));
}

} // namespace qf
