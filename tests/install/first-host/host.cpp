#include <QGuiApplication>
#include <cstdio>
#include <fstream>
#include <string>

#include "molecule/CMolecule.h"
#include "molecule/SdRecords.h"
#include "qt/MoleculePicture.h"

// host FILE.mol PICTURE.png: each record's formula, weight and rings, and
// the first record's picture.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);  // text needs one; QT_QPA_PLATFORM=offscreen without a display
    if (argc != 3) {
        std::fprintf(stderr, "usage: host FILE.mol PICTURE.png\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    bool drawn = false;
    for (const SdRecord& record : SdRecords(in)) {
        CMolecule molecule;
        if (!molecule.ParseLines(record.text)) {
            continue;  // the reason went to the message handler (standard error by default)
        }
        Hash<int, Array<int>> rings;
        molecule.GetRings(rings);
        std::printf("%s: %s, %.3f g/mol, %d rings\n", record.Name().GetString(),
                    molecule.GetFormula().GetString(), molecule.GetMolWt(), rings.GetCount());
        std::string reason;
        if (!drawn && !(drawn = MoleculePicture::ToFile(molecule, argv[2], PictureOptions(), reason))) {
            std::fprintf(stderr, "%s\n", reason.c_str());
        }
    }
    return drawn ? 0 : 1;
}
