#pragma once
// One container format's metadata surgery: the file is taken apart into the
// metadata it carries and everything else (the payload: pixels and the
// records that describe them), and put together again with new metadata
// and the payload unchanged, byte for byte. Nothing is decoded or encoded.
#include "metawrite/MetadataEdit.h"

struct ContainerFormat {
    const char* name;
    // False when the file is not a well-formed container of the format.
    bool (*read)(const ByteBlock& file, MetadataEdit& found, ByteBlock& payload);
    // False when the file is damaged or a block does not fit the format.
    bool (*rewrite)(const ByteBlock& file, const MetadataEdit& edit, ByteBlock& out);
    // The kinds the format carries; others in an edit are refused.
    bool carriesExif, carriesXmp, carriesIptc, carriesIcc, carriesComment;
    // When set, brings an edit's blocks into the form `read` gives them in,
    // so that a written file can be compared with what was asked; false
    // when a block is unusable.
    bool (*normalise)(MetadataEdit& edit) = nullptr;
};

// The format of a file by its first bytes, or null.
const ContainerFormat* FindContainerFormat(const ByteBlock& file);
