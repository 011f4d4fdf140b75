#pragma once
// What the batch window says while a run goes on.

#include <QString>

namespace qivaro::ui {

// A count as the batch window writes it, in groups of three digits:
//   countText(2250000) == "2,250,000"
QString countText(qint64 count);

// The line under the progress bar after rows, with fraction of the input
// read, elapsedMs milliseconds into the run:
//   progressText(40960, 0.25, 2000) == "已处理 40,960 行，每秒 20,480 行，剩余约 6 秒"
//   progressText(100000, 1.0, 5000) == "已处理 100,000 行，正在写入结果文件…"
QString progressText(qint64 rows, double fraction, qint64 elapsedMs);

} // namespace qivaro::ui
