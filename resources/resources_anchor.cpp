// The library holds the built-in resources; this file gives it a body.
