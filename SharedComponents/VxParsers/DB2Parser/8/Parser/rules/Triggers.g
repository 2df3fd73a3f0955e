// Triggers of version 8: see createTrigger.
