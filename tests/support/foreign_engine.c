/* Stands in for a library of the right name that is not the engine. */
int foreign_engine_marker(void) { return 1; }
