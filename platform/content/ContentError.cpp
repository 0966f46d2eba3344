/*
 * Turns the parts of a content failure into one message line while keeping the parts themselves,
 * so ReferencedFrom can build a new error with a longer chain instead of editing text.
 */
#include "platform/content/ContentError.h"

namespace platform {

namespace {
std::string Describe(const std::string& file, const std::string& objectPath, const std::string& field,
                     const std::string& problem, const std::string& referencedFrom) {
    std::string text = file;
    if (!objectPath.empty()) text += ": object '" + objectPath + "'";
    if (!field.empty()) text += (objectPath.empty() ? ": field '" : ", field '") + field + "'";
    text += ": " + problem;
    if (!referencedFrom.empty()) text += " (referenced from " + referencedFrom + ")";
    return text;
}
}  // namespace

// The base is initialised before the members, so Describe reads the strings before they are moved
// from.
ContentError::ContentError(std::string file, std::string objectPath, std::string field, std::string problem,
                           std::string referencedFrom)
    : std::runtime_error(Describe(file, objectPath, field, problem, referencedFrom)),
      file_(std::move(file)),
      objectPath_(std::move(objectPath)),
      field_(std::move(field)),
      problem_(std::move(problem)),
      referencedFrom_(std::move(referencedFrom)) {}

ContentError ContentError::ReferencedFrom(const std::string& where) const {
    // The first place added stays first: "a.json" and then "b.json" gives "a.json, from b.json".
    std::string chain = referencedFrom_.empty() ? where : referencedFrom_ + ", from " + where;
    return ContentError(file_, objectPath_, field_, problem_, chain);
}

}  // namespace platform
