/*
 * Turns the list TableCheck::Run returns into lines on standard output and an exit code, where an
 * empty list gives 0.
 */
#include "app/CheckTablesCommand.h"

#include <cstdio>

#include "data/TableCheck.h"
#include "ui/CaptionIds.h"

namespace og {

int RunCheckTables(const std::string& assetsDir) {
    const auto problems = TableCheck::Run(assetsDir, CaptionId::kAll);
    for (const std::string& line : problems) std::printf("%s\n", line.c_str());
    if (problems.empty()) std::printf("orbitguard: the tables under %s are sound\n", assetsDir.c_str());
    return problems.empty() ? 0 : 1;
}

}  // namespace og
