// keeps the common app library non-empty
