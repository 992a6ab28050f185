# Installation and the Debian package: filled in with the installation work.
