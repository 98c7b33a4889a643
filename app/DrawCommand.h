#pragma once

#include "app/Command.h"

// kelvane draw: one record of a molfile or SD file as a PNG, SVG or PDF
// picture.
class DrawCommand : public Command {
public:
    const char* Name() const override { return "draw"; }
    const char* Summary() const override;
    int Run(int count, char** arguments, int first) override;
};
