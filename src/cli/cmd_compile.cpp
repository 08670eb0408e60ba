/*
 * Implements compile: one configuration folder and an optional output path. The folder's documents
 * are compiled into an image and written to the output path, or by default to the folder's own
 * image file.
 */
#include "cli/Commands.h"

#include "cli/ConfFolder.h"
#include "core/builders/ImageCompiler.h"

#include <iostream>

// compile CONF_DIR [--output FILE]
int cmd_compile(const std::vector<std::string>& args) {
    std::string folder, output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A trailing --output with no value falls to the last branch and is a usage error, as is a
        // second --output.
        if (args[i] == "--output" && i + 1 < args.size()) {
            if (!output.empty()) return cli_usage("compile CONF_DIR [--output FILE]");
            output = args[++i];
        } else if (folder.empty() && !args[i].empty() && args[i][0] != '-') {
            folder = args[i];
        } else {
            return cli_usage("compile CONF_DIR [--output FILE]");
        }
    }
    if (folder.empty()) return cli_usage("compile CONF_DIR [--output FILE]");

    // A cx::Error from the folder check, compiling or writing leaves this function uncaught.
    const std::filesystem::path conf = configuration_folder(folder);
    const cx::image::ImageBytes image = cx::Compile_Image(cx::DocumentPaths::in_folder(conf));
    cx::Write_Image(image, output.empty() ? cx::image_file(conf) : std::filesystem::path(output));
    return 0;
}
