// A user's library whose interface uses the numbers of tvnum.
#pragma once

#include "tvdcndf.h"

// The gross amount at 2 decimals: net plus the given percentage of it.
clsNumDbFld Gross(const clsNumDbFld& net, const char* pszPercent);

// The error code that storing the text at (10, 2) raises, 0 when it fits.
int StoreError(const char* pszText);
