/*
 * Implements eds: takes exactly two non-option words, a configuration folder and an output file,
 * and writes the EDS built from that folder's documents.
 */
#include "cli/Commands.h"

#include "cli/ConfFolder.h"
#include "core/builders/Eds.h"

// eds CONF_DIR FILE
int cmd_eds(const std::vector<std::string>& args) {
    if (args.size() != 2 || args[0].empty() || args[0][0] == '-' || args[1].empty() ||
        args[1][0] == '-')
        return cli_usage("eds CONF_DIR FILE");
    const std::filesystem::path conf = configuration_folder(args[0]);
    cx::Write_EDS(args[1], cx::DocumentPaths::in_folder(conf));
    return 0;
}
