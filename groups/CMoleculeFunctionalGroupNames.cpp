#include "molecule/CMolecule.h"

// The base version tells an unconfigured host that the names must be supplied.
void CMolecule::getFunctionalGroups(int, Array<CString>& names, bool showAll)
{
    names.Add("you");
    names.Add("need to");
    names.Add("implement");
    names.Add("this");
    names.Add("function,");
    if (showAll) {
        names.Add("show all");
    }
}
