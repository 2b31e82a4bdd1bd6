/*
 * Adds the `plist` command with its two subcommands, exactly one of which must be given. Both only
 * pass file names and output streams to the game's codec functions and turn a nonzero result into
 * the exit code.
 */
#include <iostream>
#include <memory>
#include <string>

#include "app/commands.h"
#include "engine/core/log.h"
#include "game/data/plist_commands.h"

void addPlistCommands(CLI::App& app, const CommonOptions&) {
    CLI::App* plist = app.add_subcommand("plist", "Read and write property lists with the game's codec");
    plist->require_subcommand(1);

    // Shared with the callback, because parsing fills the string after this function has returned.
    auto dumpFile = std::make_shared<std::string>();
    CLI::App* dump = plist->add_subcommand("dump", "Print a property list as JSON");
    dump->add_option("FILE", *dumpFile, "The property list")->required();
    dump->callback([dumpFile] {
        // The codec's messages go to stderr as plain lines, without the log's level prefix.
        engine::Log::setConsoleEnabled(false);
        if (int code = game::plistDump(*dumpFile, std::cout, std::cerr); code != 0) {
            throw CLI::RuntimeError(code);
        }
    });

    auto in = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    CLI::App* roundtrip = plist->add_subcommand("roundtrip", "Read a property list and write it out again");
    roundtrip->add_option("IN", *in, "The property list to read")->required();
    roundtrip->add_option("OUT", *out, "Where to write it")->required();
    roundtrip->callback([in, out] {
        // Silenced as for dump; the codec reports through the stream it is given. Logging stays
        // off, as the process ends once the callback is done.
        engine::Log::setConsoleEnabled(false);
        if (int code = game::plistRoundtrip(*in, *out, std::cerr); code != 0) {
            throw CLI::RuntimeError(code);
        }
    });
}
