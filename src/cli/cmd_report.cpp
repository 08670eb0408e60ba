#include "cli/Commands.h"
#include "cli/ConfFolder.h"

#include "core/language/LangTable.h"
#include "core/report/ConfigurationReport.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"

#include <iostream>

// report CONF_DIR FILE.html [--language FILE.lng]: the configuration report as one HTML file.
// Exit 0 written, 1 when a document cannot be read, 2 for usage errors and a file that cannot
// be read or written.
int cmd_report(const std::vector<std::string>& args) {
    constexpr const char* usage = "report CONF_DIR FILE.html [--language FILE.lng]";
    std::vector<std::string> words;
    std::string language;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--language") {
            if (i + 1 >= args.size()) return cli_usage(usage);
            language = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return cli_usage(usage);
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.size() != 2) return cli_usage(usage);
    const std::filesystem::path folder = configuration_folder(words[0]);
    const auto to_path = [](const std::string& s) { return std::filesystem::path(std::u8string(s.begin(), s.end())); };

    cx::LangTable lang;
    lang.Load_Default_Table();
    if (!language.empty() && !lang.Parse_Language_File(to_path(language))) {
        std::cerr << "cx4410-cli report: the language file \"" << language << "\" cannot be read\n";
        return 2;
    }
    // The folder's own name is the configuration's name.
    std::string name = cx::path_text(std::filesystem::absolute(folder).lexically_normal().filename());
    if (name.empty()) name = cx::path_text(std::filesystem::absolute(folder).lexically_normal().parent_path().filename());
    std::string html;
    try {
        html = cx::report_html(cx::make_report(folder, name, lang, cx::local_time_now()));
    } catch (const cx::Error& e) {
        std::cerr << "cx4410-cli report: " << e.what() << "\n";
        return 1;
    }
    cx::save_file_atomically(to_path(words[1]), html);   // cx::Error: exit 2 with the reason
    return 0;
}
