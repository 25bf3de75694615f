/*
 * Gross assigns into a (12, 2) number; StoreError turns the exception from assigning text at (10,
 * 2) into its code.
 */
#include "money.h"

clsNumDbFld Gross(const clsNumDbFld& net, const char* pszPercent)
{
    clsNumDbFld numGross(12, 2);
    numGross = net + net * clsNumDbFld(pszPercent) / 100;
    return numGross;
}

int StoreError(const char* pszText)
{
    try {
        clsNumDbFld num(10, 2);
        num = pszText;
        return 0;
    } catch (const clsUtilException& e) {
        return e.m_nErrCode;
    }
}
