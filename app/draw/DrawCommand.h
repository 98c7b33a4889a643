#pragma once

#include <string>

#include "app/Command.h"
#include "app/draw/PictureWriter.h"

// kelvane draw: one record of a molfile or SD file as a PNG, SVG or PDF
// picture. It runs in the drawing module; the tool lists it through a module
// command made from kName and kSummary, so it need not load the module.
class DrawCommand : public Command {
public:
    static constexpr const char* kName = "draw";
    static constexpr const char* kSummary = "draw one structure to a PNG, SVG or PDF picture";

    const char* Name() const override { return kName; }
    const char* Summary() const override { return kSummary; }
    int Run(int count, char** arguments, int first) override;

private:
    // What to draw where, from the command line.
    struct Request {
        std::string file;
        std::string out;
        PictureWriter::Format format = PictureWriter::Format::Unknown;
        int width = 600;
        int height = 400;
        long record = 1;
        bool withNumbers = false;
    };

    // Reads the record, draws it and writes the picture; returns the exit
    // status. program names the tool to Qt.
    int draw(const Request& request, char* program);
};
