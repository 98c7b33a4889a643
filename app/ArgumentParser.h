// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <map>
#include <string>
#include <vector>

// Splits one command's arguments into options and operands. Options are
// declared first, by their long name ("--json") and an optional short alias
// ("-j"); "--name=value", "--name value", "-j value" and "-jvalue" give a
// value, "--" ends the options, and "-" on its own is an operand (standard
// input).
class ArgumentParser {
public:
    // An option that is only present or absent.
    void AddFlag(const std::string& name, const std::string& alias = std::string());
    // An option that takes one value; giving it twice is an error, since
    // a silent "last one wins" hides a mistyped command line.
    void AddOption(const std::string& name, const std::string& alias = std::string());
    // An option that takes a value each time it is given.
    void AddRepeatableOption(const std::string& name, const std::string& alias = std::string());

    // Reads arguments[first ..]. False on an unknown option, a missing
    // value or a single-valued option given twice, with Error() saying which.
    bool Parse(int count, char** arguments, int first);

    // True when the option (by long name) was given.
    bool Has(const std::string& name) const;
    // The option's value (a repeatable one's last); fallback when it was
    // not given.
    std::string Value(const std::string& name, const std::string& fallback = std::string()) const;
    // Every value of a repeatable option, in the order given.
    std::vector<std::string> Values(const std::string& name) const;
    const std::vector<std::string>& Operands() const { return m_operands; }
    const std::string& Error() const { return m_error; }

    // A decimal integer from 1 to maximum, digits only; false otherwise.
    static bool ParsePositive(const std::string& text, long maximum, long& value);

private:
    struct Declaration {
        std::string name;
        bool takesValue = false;
        bool repeatable = false;
    };

    const Declaration* find(const std::string& spelling) const;
    bool takeOption(const std::string& argument, int count, char** arguments, int& index);
    bool takeAttachedValue(const std::string& argument);
    void declare(const Declaration& declaration, const std::string& alias);
    // False, with the error set, for a second value of a single-valued option.
    bool store(const Declaration& declaration, const std::string& spelling, const std::string& value);

    std::vector<Declaration> m_declarations;
    std::map<std::string, std::string> m_aliases;
    std::map<std::string, std::string> m_values;
    std::map<std::string, std::vector<std::string>> m_allValues;
    std::vector<std::string> m_operands;
    std::string m_error;
};
