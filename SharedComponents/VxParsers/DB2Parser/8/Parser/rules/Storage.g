// Storage of version 8: block-based buffer pools.

// ---- Block-based buffer pools ----

// Clause set: the bits of version 6, and 2 NUMBLOCKPAGES.  Part of a buffer pool may be
// kept for pages read in blocks of BLOCKSIZE pages.
bufferpoolOption[db2::ClauseSet& bs]
    : "numblockpages" INTEGER ( "blocksize" INTEGER )? {bs.set(2)}?
    | version6BufferpoolOption[bs]
    ;

bufferpoolChange
    : "numblockpages" INTEGER ( "blocksize" INTEGER )?
    | "blocksize" INTEGER
    | version6BufferpoolChange
    ;
