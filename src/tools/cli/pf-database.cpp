// Rebuilds the component database "resources/Database/<office key>.json" from the tables in
// "resources/Database/src". The build runs it whenever a table changes, so the shipped files always
// match the tables. Exit status 0 on a clean build, 1 when any error was logged.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Resources.h"
#include "tools/DatabaseInitializer.h"

int main(int argc, char** argv) {
    std::filesystem::path resources = engine::Resources::Root();
    std::string tables = "Database/src";
    std::filesystem::path output;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--resources" && i + 1 < argc) {
            resources = argv[++i];
        } else if (arg == "--tables" && i + 1 < argc) {
            tables = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            output = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: pf-database [--resources DIR] [--tables FOLDER] [--out DIR]\n"
                         "  --resources  the resources folder (default: the game's)\n"
                         "  --tables     the tables' folder inside it (default: Database/src)\n"
                         "  --out        where the database files go (default: <resources>/Database)\n");
            return 2;
        }
    }
    engine::Resources::SetRoot(resources);
    Utils::DatabaseInitializer builder;
    builder.resourcesFolderInput = tables;
    builder.pathInput = (output.empty() ? resources / "Database" : output).string();
    return builder.InitializeDatabase() == 0 ? 0 : 1;
}
