// The migration program's main procedure.
#include "migrator/ProgramMain.h"

#include "dictionary/Families.h"
#include "migrator/MDB.h"
#include "migrator/TableNames.h"
#include "migrator/Texts.h"
#include "platform/data/ConnectionSettings.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Naming.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace trevaldo {
namespace {

// The connection window: one line while the settings are read and the tables named.
class ConnectionWindow {
public:
    ConnectionWindow() : window_("") {
        window_.string("?STRING1", std::string(ConnectionWindowText));
        if (ui::hasScreen()) {
            window_.open(ui::screen());
            ui::screen().refresh(window_);
        }
    }
    ~ConnectionWindow() { window_.close(); }

private:
    ui::Window window_;
};

}  // namespace

void ProgramStart(Program& program, const std::filesystem::path& programFolder) {
    dict::installCatalogue();
    data::DctInit();
    program.folder = programFolder;
    ConnectionWindow connecting;
    program.settings = readDatabaseSettings(program.folder);
    data::setProgramFolder(program.folder);
    data::setOwner(program.settings.connection);
    data::setDriverOptions(DriverOptions);
    nameSqlTables(program.settings.qualifier);
}

bool hasDatabaseSettings(const DatabaseSettings& s) { return data::complete(connectionSettings(s)); }

int ProgramMain(const std::filesystem::path& programFolder) {
    Program program;
    ProgramStart(program, programFolder);
    // Without the database settings no copy could open its table: the user is told where they are
    // missing before choosing a folder, as the other programs of the suite do.
    if (!hasDatabaseSettings(program.settings)) {
        ui::error(std::string(texts::NoDatabase) + (programFolder / SettingsFile).string() +
                  std::string(texts::NoDatabaseEnd));
        return 1;
    }
    RunMDB(program);
    return program.ended ? 1 : 0;
}

}  // namespace trevaldo
