// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>

#include "app/Command.h"
#include "app/draw/PictureWriter.h"
#include "molecule/SdRecordReader.h"

class BatchOutput;
class InputFile;
class ProcessPool;

// kelvane draw: one record of a molfile or SD file as a PNG, SVG or PDF
// picture, or every record into a directory. It runs in the drawing module;
// the tool lists it through a module command made from kName and kSummary,
// so it need not load the module.
class DrawCommand : public Command {
public:
    static constexpr const char* kName = "draw";
    static constexpr const char* kSummary = "draw structures to PNG, SVG or PDF pictures";

    const char* Name() const override { return kName; }
    const char* Summary() const override { return kSummary; }
    int Run(int count, char** arguments, int first) override;

private:
    // What to draw where, from the command line. A width of 0 asks for the
    // molecule's natural size.
    struct Request {
        std::string file;
        std::string out;
        PictureWriter::Format format = PictureWriter::Format::Unknown;
        int width = 0;
        int height = 0;
        long record = 1;
        bool withNumbers = false;
        DrawingStyle style = DrawingStyle::Modern();
        // Every record into the directory out, in jobs processes.
        bool batch = false;
        int jobs = 1;
        bool quiet = false;
        // The tool's name, for Qt.
        char* program = nullptr;
    };

    // Reads the argument list into request; false, with the usage error
    // written into status.
    bool readRequest(int count, char** arguments, int first, Request& request, int& status) const;
    // Draws the one record asked for; returns the exit status.
    int drawOne(const Request& request, InputFile& input);
    // Draws every record into the directory; returns the exit status.
    int drawAll(const Request& request, InputFile& input);
    // Submits the records of input to pool in small batches until the end
    // or a stop; false when reading failed (input says why).
    bool submitRecords(InputFile& input, ProcessPool& pool);
    // Reads record and writes its picture to path, its messages to output;
    // false when the picture could not be written.
    bool drawRecord(const Request& request, const std::string& file, const SdRecord& record,
                    const std::string& path, PictureWriter& writer, BatchOutput& output) const;
};
