#include "app/console.h"

namespace qivaro {

void closeOwnConsole() {}

} // namespace qivaro
