// schach-tool diagram and worksheet: drawing needs fonts and Qt's painter, which the tool does
// not link; these commands hand over to a drawing program installed beside the tool, with the
// same arguments.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <vector>

#include "tools/Commands.h"

namespace kalvoran::tool {

int HandOver(std::string program, int argc, char** argv) {
  std::vector<char*> args;
  args.push_back(program.data());
  for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    std::string beside = (self.parent_path() / program).string();
    execv(beside.c_str(), args.data());
  }
  execvp(program.c_str(), args.data());  // returns only when neither could be started
  std::cerr << "schach-tool: " << argv[1] << " needs " << program << ", which cannot be started\n";
  return 2;
}

}  // namespace kalvoran::tool
