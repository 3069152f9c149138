#pragma once

// Static node, geometry and utility services. Each section is implemented in the file named beside it.
class TNUtils {
public:
    TNUtils() = delete;

    // --- Utility services (TNUtils.cpp) ---

    // --- Node and geometry helpers (TNUtilsNodes.cpp) ---
};
