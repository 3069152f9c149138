// The framework library; its parts live in the folders beside this file.
namespace mv {
const char* frameworkName() { return "MVFramework"; }
} // namespace mv
