/*
 * Reads the rest of a stream into one string, sized in one go from a seek to the end, or through a
 * stream iterator when the stream cannot seek.
 */
#include "ScriptFile.hpp"

#include <iterator>

namespace vxutils {

std::string ReadScript(std::istream& input)
{
    std::string text;
    const std::istream::pos_type start = input.tellg();
    if (start != std::istream::pos_type(-1) && input.seekg(0, std::ios::end)) {
        const std::istream::pos_type end = input.tellg();
        input.seekg(start);
        if (end != std::istream::pos_type(-1) && end >= start) {
            text.resize(static_cast<std::size_t>(end - start));
            input.read(text.data(), static_cast<std::streamsize>(text.size()));
            // If the file shrank, gcount trims the string to the bytes actually read.
            text.resize(static_cast<std::size_t>(input.gcount()));
            if (!input.eof() && !input.bad())  // the file grew since its size was read
                text.append(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
            return text;
        }
    }
    // Clears the failure that a failed tellg or seekg left.
    input.clear();
    return std::string{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

}  // namespace vxutils
