// Placeholder so the library exists before its first source lands.
namespace { [[maybe_unused]] int nuvrexPlaceholder_stdforms = 0; }
