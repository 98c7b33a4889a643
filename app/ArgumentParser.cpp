// SPDX-License-Identifier: BSD-3-Clause
#include "app/ArgumentParser.h"

// Sorts a command's arguments into options and operands against a list of declared options. The
// three Add methods fill that list through declare and must run before Parse, which looks options
// up as it goes. Parse hands anything that looks like an option to takeOption, which finds the
// declaration and passes a value on to store, directly or by way of takeAttachedValue. The first
// bad argument ends parsing with a message in m_error; what was stored before it stays.
void ArgumentParser::AddFlag(const std::string& name, const std::string& alias)
{
    declare({name, false, false}, alias);
}

void ArgumentParser::AddOption(const std::string& name, const std::string& alias)
{
    declare({name, true, false}, alias);
}

void ArgumentParser::AddRepeatableOption(const std::string& name, const std::string& alias)
{
    declare({name, true, true}, alias);
}

void ArgumentParser::declare(const Declaration& declaration, const std::string& alias)
{
    m_declarations.push_back(declaration);
    if (!alias.empty()) {
        m_aliases[alias] = declaration.name;
    }
}

bool ArgumentParser::Parse(int count, char** arguments, int first)
{
    bool optionsEnded = false;
    for (int index = first; index < count; ++index) {
        const std::string argument = arguments[index];
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            m_operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (!takeOption(argument, count, arguments, index)) {
            return false;
        }
    }
    return true;
}

bool ArgumentParser::Has(const std::string& name) const
{
    return m_values.count(name) != 0;
}

std::string ArgumentParser::Value(const std::string& name, const std::string& fallback) const
{
    auto found = m_values.find(name);
    return found == m_values.end() ? fallback : found->second;
}

std::vector<std::string> ArgumentParser::Values(const std::string& name) const
{
    auto found = m_allValues.find(name);
    return found == m_allValues.end() ? std::vector<std::string>() : found->second;
}

// Resolves an alias to its long name first, so results are filed under the long name. The pointer
// goes into m_declarations and lasts only until the next declare.
const ArgumentParser::Declaration* ArgumentParser::find(const std::string& spelling) const
{
    auto alias = m_aliases.find(spelling);
    const std::string& name = alias == m_aliases.end() ? spelling : alias->second;
    for (const Declaration& declaration : m_declarations) {
        if (declaration.name == name) {
            return &declaration;
        }
    }
    return nullptr;
}

bool ArgumentParser::takeOption(const std::string& argument, int count, char** arguments, int& index)
{
    const bool isLong = argument.rfind("--", 0) == 0;
    const size_t equals = isLong ? argument.find('=') : std::string::npos;
    const std::string spelling = argument.substr(0, equals);
    const Declaration* declaration = find(spelling);
    // A short spelling is looked up whole first, then as two characters plus a value. It is not
    // split at '=', so "-j=4" gives the value "=4".
    if (!declaration && !isLong && argument.size() > 2) {
        return takeAttachedValue(argument);
    }
    if (!declaration) {
        m_error = "unknown option '" + spelling + "'";
        return false;
    }
    if (!declaration->takesValue) {
        if (equals != std::string::npos) {
            m_error = "option '" + spelling + "' takes no value";
            return false;
        }
        // operator[] creates the entry that Has looks for; going around store lets a flag be
        // repeated without an error.
        m_values[declaration->name].clear();
        return true;
    }
    if (equals != std::string::npos) {
        return store(*declaration, spelling, argument.substr(equals + 1));
    }
    if (index + 1 >= count) {
        m_error = "option '" + spelling + "' needs a value";
        return false;
    }
    // The next argument is taken even if it begins with a dash, and moving index on keeps Parse
    // from reading it again.
    return store(*declaration, spelling, arguments[++index]);
}

// A short option with its value attached ("-j4").
bool ArgumentParser::takeAttachedValue(const std::string& argument)
{
    const std::string spelling = argument.substr(0, 2);
    const Declaration* declaration = find(spelling);
    if (!declaration || !declaration->takesValue) {
        m_error = "unknown option '" + argument + "'";
        return false;
    }
    return store(*declaration, spelling, argument.substr(2));
}

bool ArgumentParser::store(const Declaration& declaration, const std::string& spelling, const std::string& value)
{
    if (!declaration.repeatable && Has(declaration.name)) {
        m_error = "option '" + spelling + "' given more than once";
        return false;
    }
    m_values[declaration.name] = value;
    m_allValues[declaration.name].push_back(value);
    return true;
}

bool ArgumentParser::ParsePositive(const std::string& text, long maximum, long& value)
{
    // Up to 18 digits fit a 64-bit long, so std::stol does not throw there. Leading zeros count
    // towards the 18, and value stays untouched on failure.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const long parsed = std::stol(text);
    if (parsed < 1 || parsed > maximum) {
        return false;
    }
    value = parsed;
    return true;
}
