// The help of the program: Czech HTML pages in the folder "help" beside the
// program, one page per topic that the windows open, shown in the help
// window. The folder is found by an absolute path, never through the
// current directory.
#pragma once

#include <QString>

namespace zrv {

struct Context;

// Topics that windows open. Any other number opens the contents.
inline constexpr int kHelpContents = 0;
inline constexpr int kHelpOwnSettings = 1;
inline constexpr int kHelpRecommendedSetting = 2;
inline constexpr int kHelpDocuments = 4;

// The absolute path of the help folder: "help" beside the program, else the
// installed "share/zrv/help" or, in a build tree, "help" one level up.
QString helpDirectory();
// The absolute path of the page of a topic.
QString helpPage(int topic);

// Opens the help window at the page of the topic (brings it forward when it
// is open).
void showHelp(Context& ctx, int topic);

}  // namespace zrv
