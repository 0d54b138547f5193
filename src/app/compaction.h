#pragma once
// "数据压缩和修复": rebuilds the database file without its free pages, after asking.
namespace polan {

void compactDatabase();

} // namespace polan
