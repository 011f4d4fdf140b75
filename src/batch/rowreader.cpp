#include "batch/rowreader.h"

namespace qivaro::batch {

bool RowReader::selectSheet(int) { return false; }

} // namespace qivaro::batch
