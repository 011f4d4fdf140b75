/* libfreexl includes this header of GNU libiconv's on Windows but uses
 * nothing from it. */
#pragma once
