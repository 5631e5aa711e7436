#pragma once
// The sub-commands of schach-tool. Each takes the arguments after its name, prints its
// result to out and returns the exit status (2 with a one-line message on err for bad
// arguments).

#include <iosfwd>
#include <string>
#include <vector>

namespace kalvoran::tool {

using Args = std::vector<std::string>;

int RunLegal(const Args& args, std::ostream& out, std::ostream& err);
int RunPlay(const Args& args, std::ostream& out, std::ostream& err);
int RunPerft(const Args& args, std::ostream& out, std::ostream& err);
int RunSearch(const Args& args, std::ostream& out, std::ostream& err);
int RunEval(const Args& args, std::ostream& out, std::ostream& err);
int RunFen(const Args& args, std::ostream& out, std::ostream& err);
int RunPgn(const Args& args, std::ostream& out, std::ostream& err);

// Hands a command over to a program of its own (argv as main got it): diagram to
// schach-diagramm, worksheet to schach-arbeitsblatt. Returns only on failure.
int HandOver(std::string program, int argc, char** argv);

}  // namespace kalvoran::tool
