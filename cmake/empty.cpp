// Keeps a library target alive while its folder holds no sources yet.
namespace kw_empty_library { int unused = 0; }
