/*
 * Carries the saved state between the preference store and a text file. Each function builds its
 * own tables and GameInfo, lets that object produce or take the text, and reports a standard
 * exception as a message and exit code 1.
 */
#include "app/SaveTransferCommand.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "state/GameInfo.h"
#include "state/GameRecordTables.h"

namespace og {

namespace {
int Fail(const std::string& what, const std::filesystem::path& file, const std::string& why) {
    std::cerr << "orbitguard: cannot " << what << " " << file.string() << ": " << why << "\n";
    return 1;
}
}  // namespace

int ExportSave(const std::filesystem::path& file) {
    std::string text;
    try {
        GameRecordTables tables;
        GameInfo info(tables, {});
        info.FirstSetting();
        text = info.TranslateSaveData();
    } catch (const std::exception& e) {
        return Fail("export the save to", file, e.what());
    }
    // Opened only once the text is complete: opening empties an existing file, which a failure
    // above thus leaves untouched.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text << "\n";
    // Closing writes out the buffer, so a full disk shows in the check below and not after the
    // success message.
    out.close();
    if (!out) return Fail("export the save to", file, "the file cannot be written");
    std::cout << "orbitguard: saved state written to " << file.string() << "\n";
    return 0;
}

int ImportSave(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("import the save from", file, "the file cannot be read; nothing was changed");
    std::ostringstream content;
    content << in.rdbuf();
    std::string text = content.str();
    // A text editor may have added a line end.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    try {
        GameRecordTables tables;
        GameInfo info(tables, {});
        // The promise "nothing was changed" rests on this call throwing before it replaces a
        // record.
        info.SyncCloudData(text);
    } catch (const std::exception& e) {
        return Fail("import the save from", file, std::string(e.what()) + "; nothing was changed");
    }
    std::cout << "orbitguard: saved state replaced from " << file.string() << "\n";
    return 0;
}

}  // namespace og
